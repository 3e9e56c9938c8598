# The rules of the ground product.
